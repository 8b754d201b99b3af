/*
 * Lets headers name the reactive types in references and signatures without including their
 * definitions.
 */
#pragma once

namespace Engine {

class Subscription;
class CompositeDisposable;
template <class T>
class IObservable;
template <class T>
class Observable;
template <class T>
class Subject;
template <class T>
class ReactiveProperty;
class MessageBroker;
struct Unit;

}  // namespace Engine
